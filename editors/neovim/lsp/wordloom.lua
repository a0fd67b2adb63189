-- The Wordloom language server for Neovim 0.11 and later: with this folder
-- on 'runtimepath', vim.lsp.enable('wordloom') starts it for every buffer
-- of filetype "wordloom" (editors/vim detects them).
return {
  cmd = { vim.fn.has('win32') == 1 and 'wordloom-lsp.exe' or 'wordloom-lsp' },
  filetypes = { 'wordloom' },
  root_markers = { '.git' },
}
