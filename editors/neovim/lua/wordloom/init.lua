-- Wordloom scripts in Neovim's own language client: wordloom-lsp started for
-- every buffer of filetype "wordloom". With editors/vim (the filetype's
-- detection, syntax and settings) and this folder on 'runtimepath':
--
--   require('wordloom').setup({
--     cmd = { 'wordloom-lsp' },           -- the default; a path works too
--     patterns = { '*/rom/*.txt' },        -- files that are scripts, besides
--                                          -- those the first line marks
--     init_options = {},                   -- the server's initializationOptions
--     settings = { byteOrder = 'little' }, -- the workspace's configuration
--     on_exit = function(code, signal) end, -- told when the server has ended
--   })
--
-- Neovim 0.8 and later start the client with vim.lsp.start, which reuses
-- one client per folder; 0.7 with vim.lsp.start_client, one for all.
-- Neovim 0.11 and later can instead take lsp/wordloom.lua from this
-- folder: vim.lsp.enable('wordloom').
local M = {}

local function default_cmd()
  return { vim.fn.has('win32') == 1 and 'wordloom-lsp.exe' or 'wordloom-lsp' }
end

local function folder_of(bufnr)
  local name = vim.api.nvim_buf_get_name(bufnr)
  if name == '' then return vim.fn.getcwd() end
  return vim.fn.fnamemodify(name, ':p:h')
end

local clients = {}  -- Neovim 0.7: the one client, once started

function M.start(bufnr, opts)
  local cmd = opts.cmd or default_cmd()
  if vim.fn.executable(cmd[1]) ~= 1 then
    vim.notify('wordloom: the language server "' .. cmd[1] .. '" was not found; '
      .. 'install wordloom-lsp, or name it in setup({ cmd = { ... } })', vim.log.levels.WARN)
    return nil
  end
  local config = {
    name = 'wordloom',
    cmd = cmd,
    root_dir = folder_of(bufnr),
    init_options = opts.init_options or vim.empty_dict(),
    settings = opts.settings and { wordloom = opts.settings } or vim.empty_dict(),
    on_exit = opts.on_exit,
    -- Neovim 0.7 neither tells the server of the settings nor answers its
    -- workspace/configuration, so they are sent once the client is up.
    on_init = function(client)
      if opts.settings then
        client.notify('workspace/didChangeConfiguration', { settings = client.config.settings })
      end
    end,
  }
  if vim.lsp.start then
    return vim.lsp.start(config, { bufnr = bufnr })
  end
  if clients.id == nil then clients.id = vim.lsp.start_client(config) end
  if clients.id ~= nil then vim.lsp.buf_attach_client(bufnr, clients.id) end
  return clients.id
end

function M.setup(opts)
  opts = opts or {}
  local group = vim.api.nvim_create_augroup('wordloom', { clear = true })
  if opts.patterns and #opts.patterns > 0 then
    vim.api.nvim_create_autocmd({ 'BufNewFile', 'BufRead' }, {
      group = group,
      pattern = opts.patterns,
      command = 'setlocal filetype=wordloom',
    })
  end
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = 'wordloom',
    callback = function(args) M.start(args.buf, opts) end,
  })
end

return M
