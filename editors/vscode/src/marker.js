// A script is normally a .txt file, so no file extension is claimed for
// it. A first line that is a comment naming Wordloom marks one
// ("; wordloom", "// wordloom: boot ROM", "/* Wordloom */"); Vim and
// Neovim know it by the same line (editors/vim/ftdetect/wordloom.vim).
'use strict';

const MARKER = /^\s*(;|\/\/|\/\*)\s*wordloom(?![A-Za-z0-9_#])/i;

function isMarked(firstLine) {
  return MARKER.test(firstLine);
}

module.exports = { isMarked };
