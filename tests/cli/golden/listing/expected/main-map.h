/* Word addresses of the labels, from wordloomc. */
#define ROM_start     0x0003
#define ROM_table     0x000D
#define ROM_leaf      0x0011
#define ROM_table_end 0x0013
#define ROM_stop      0x0020
