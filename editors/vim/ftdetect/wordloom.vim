" Wordloom scripts are normally .txt files, so no file extension is claimed
" for them: a first line that is a comment naming Wordloom marks a script
" ("; wordloom", "// wordloom: boot ROM", "/* Wordloom */"), as does a
" modeline ("; vim: filetype=wordloom") or an autocommand of your own
" ("autocmd BufRead,BufNewFile */rom/*.txt setlocal filetype=wordloom").
" The marker is the one the VS Code extension knows
" (editors/vscode/src/marker.js).
autocmd BufNewFile,BufRead *
      \ if getline(1) =~? '^\s*\%(;\|//\|/\*\)\s*wordloom\%([A-Za-z0-9_#]\)\@!' |
      \   setlocal filetype=wordloom |
      \ endif
