" Vim syntax file for Wordloom scripts, for Vim and Neovim, with or without
" a language client. The rules are the language's own:
"   - names are letters, digits, "_" and "#", not a digit first, so #define
"     is one name and #defineX another;
"   - number prefixes are lower case, and 0x, 0b and 0d need a digit of
"     their base;
"   - a block comment ends at the first "/" after an odd run of stars (the
"     star of its "/*" not counted): "/** a **/" never ends;
"   - strings stay on their line; a backslash escapes the character after it.
if exists('b:current_syntax')
  finish
endif

syntax case match
syntax iskeyword @,48-57,_,#

" Defined first, so that comments and strings that begin at the same place
" win over them.
syntax match wordloomOperator "[-+*/%&^|!<>=]"
syntax match wordloomParens "[()]"

syntax match wordloomNumber "\<\d\+"
syntax match wordloomBadNumber "\<0[xbd]"
syntax match wordloomNumber "\<0x\x\+"
syntax match wordloomNumber "\<0b[01]\+"
syntax match wordloomNumber "\<0d\d\+"

syntax match wordloomLabel "@\s*[A-Za-z_#][A-Za-z0-9_#]*"
syntax match wordloomParam "\<param[0-9A-F]\=\>"
syntax match wordloomDirective "\<#\%(define\|include\|offset\)\>"
syntax match wordloomDefineName "\%(\<#define\s\+\)\@<=[A-Za-z_#][A-Za-z0-9_#]*"

syntax match wordloomEscapeOther "\\." contained
syntax match wordloomEscape "\\[nrt0abfv\\\"'?]" contained
syntax match wordloomBadEscape "\\$" contained
syntax region wordloomString start=+"+ end=+"+ end=+$+ oneline
      \ contains=wordloomEscape,wordloomEscapeOther,wordloomBadEscape
syntax region wordloomString start=+'+ end=+'+ end=+$+ oneline
      \ contains=wordloomEscape,wordloomEscapeOther,wordloomBadEscape

syntax match wordloomComment ";.*$"
syntax match wordloomComment "//.*$"
" A star takes the character after it, the line end too, unless that is
" the "/" that ends the comment.
syntax region wordloomComment start="/\*" skip="\*\_[^/]" end="\*/"
syntax sync ccomment wordloomComment minlines=50

highlight default link wordloomComment Comment
highlight default link wordloomString String
highlight default link wordloomEscape SpecialChar
highlight default link wordloomEscapeOther SpecialChar
highlight default link wordloomBadEscape Error
highlight default link wordloomNumber Number
highlight default link wordloomBadNumber Error
highlight default link wordloomLabel Label
highlight default link wordloomParam Keyword
highlight default link wordloomDirective PreProc
highlight default link wordloomDefineName Macro
highlight default link wordloomOperator Operator
highlight default link wordloomParens Delimiter

let b:current_syntax = 'wordloom'
