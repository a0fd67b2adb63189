-- Debian's Neovim, headless, as a user of editors/vim and editors/neovim
-- has it: the filetype found by the first-line marker and the modeline but
-- not for other .txt files, the syntax's traps, and the real wordloom-lsp
-- as the language server of a code page 932 script with CR LF line ends,
-- warning at the column where a character it can't hold was typed, a
-- script's warning and error at their lines and columns, going
-- from a label's reference to its definition, showing a label's address
-- when it is hovered, and ending with status 0 when the client stops it.
--
-- Run with WL_ROOT (the source tree), WL_LSP (the server) and WL_WORK (an
-- empty folder) set; it ends Neovim with status 0 when all held, else 1
-- after writing what failed.
local root, lsp, work = os.getenv('WL_ROOT'), os.getenv('WL_LSP'), os.getenv('WL_WORK')
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end
local function finish()
  if #failures == 0 then
    vim.cmd('qall!')
  end
  io.stderr:write(table.concat(failures, '\n') .. '\n')
  vim.cmd('cquit 1')
end

local function write(name, bytes)
  local file = assert(io.open(work .. '/' .. name, 'wb'))
  file:write(bytes)
  file:close()
  return work .. '/' .. name
end

vim.opt.runtimepath:prepend(root .. '/editors/neovim')
vim.opt.runtimepath:prepend(root .. '/editors/vim')
vim.o.fileencodings = 'ucs-bom,utf-8,cp932,latin1'
vim.o.fileformats = 'dos,unix'
vim.o.modeline = true  -- off by default for root, as the tests may run
vim.cmd('filetype plugin on')
vim.cmd('syntax on')

local exit = {}
require('wordloom').setup({
  cmd = { lsp },
  -- The workspace's include folder, relative to the scripts' folder.
  settings = { includeFolders = { 'lib' } },
  on_exit = function(code) exit.code = code end,
})

-- Which files are scripts.
local notes = write('notes.txt', '; just notes\n')
local modeline = write('modeline.txt', '1, 2\n; vim: filetype=wordloom\n')
-- "; wordloom", then "漢字" in quotes and a comment, in code page 932.
local script = write('boot.txt', '; wordloom: boot\r\n"\x8a\xbf\x8e\x9a" ; 0x10\r\n')

vim.cmd('edit ' .. notes)
check(vim.bo.filetype == 'text', 'notes.txt has filetype ' .. vim.bo.filetype)
vim.cmd('edit ' .. modeline)
check(vim.bo.filetype == 'wordloom', 'the modeline gives filetype ' .. vim.bo.filetype)
vim.cmd('edit ' .. script)
check(vim.bo.filetype == 'wordloom', 'the marker gives filetype ' .. vim.bo.filetype)
check(vim.bo.fileencoding == 'cp932', 'boot.txt read as ' .. vim.bo.fileencoding)
check(vim.bo.fileformat == 'dos', 'boot.txt has fileformat ' .. vim.bo.fileformat)
local scriptBuffer = vim.api.nvim_get_current_buf()

-- The syntax, on lines of its traps.
vim.cmd('enew')
vim.bo.filetype = 'wordloom'
vim.api.nvim_buf_set_lines(0, 0, -1, false, {
  '/** not closed **/ 5',
  '*/ 6, 0x, 0b2',
  '"a;b" ; c',
  '@start param3(1) param3x',
  '#define X 1',
  '"\\q\\n"',
  '/* a *',
  '/ still */ 8',
})
vim.cmd('syntax sync fromstart')
local function group(line, column)
  return vim.fn.synIDattr(vim.fn.synID(line, column, 1), 'name')
end
local expected = {
  { 1, 20, 'wordloomComment', 'the 5 after /** ... **/' },
  { 2, 4, 'wordloomNumber', 'the 6 after */' },
  { 2, 7, 'wordloomBadNumber', '0x' },
  { 2, 11, 'wordloomBadNumber', '0b of 0b2' },
  { 3, 3, 'wordloomString', 'the ; in a string' },
  { 3, 7, 'wordloomComment', '; c' },
  { 4, 2, 'wordloomLabel', '@start' },
  { 4, 8, 'wordloomParam', 'param3' },
  { 4, 18, '', 'param3x' },
  { 5, 1, 'wordloomDirective', '#define' },
  { 5, 9, 'wordloomDefineName', 'X' },
  { 6, 2, 'wordloomEscapeOther', '\\q' },
  { 6, 4, 'wordloomEscape', '\\n' },
  { 8, 1, 'wordloomComment', 'the / after a star at a line end' },
  { 8, 12, 'wordloomNumber', 'the 8 after */' },
}
for _, e in ipairs(expected) do
  local found = group(e[1], e[2])
  check(found == e[3], e[4] .. ' is "' .. found .. '", not "' .. e[3] .. '"')
end

-- The language server.
vim.cmd('buffer ' .. scriptBuffer)
local function client()
  for _, c in pairs(vim.lsp.buf_get_clients(scriptBuffer)) do return c end
end
check(vim.wait(20000, function() return client() ~= nil and client().initialized end, 50),
  'wordloom-lsp did not start for boot.txt')
if client() == nil then finish() end

-- Typed in the comment after "漢字" on line 2: seven UTF-16 code units
-- into the line for the server, eleven bytes into it for Neovim.
vim.api.nvim_buf_set_text(scriptBuffer, 1, 11, 1, 11, { '\xc3\xa9' })
local diagnostics = {}
check(vim.wait(10000, function()
  diagnostics = vim.diagnostic.get(scriptBuffer)
  return #diagnostics > 0
end, 50), 'no warning for the character code page 932 cannot hold')
if #diagnostics > 0 then
  local d = diagnostics[1]
  check(#diagnostics == 1, #diagnostics .. ' warnings, not 1')
  check(d.lnum == 1 and d.col == 11 and d.end_col == 13,
    'the warning is at ' .. d.lnum .. ':' .. d.col .. '-' .. d.end_col .. ', not 1:11-13')
  check(d.severity == vim.diagnostic.severity.WARN, 'the warning is of severity ' .. d.severity)
  check(d.message:find('U+00E9', 1, true) ~= nil, 'the warning says: ' .. d.message)
end
vim.api.nvim_buf_set_text(scriptBuffer, 1, 11, 1, 13, { '' })
check(vim.wait(10000, function() return #vim.diagnostic.get(scriptBuffer) == 0 end, 50),
  'the warning stays after the character is gone')

-- A script with a warning (an escape the language does not know) and an
-- error: each at its line and column, with its code, as it is opened.
local faulty = write('faulty.txt', '; wordloom: faulty\r\n"\\x41" ; a\r\n1 2\r\n')
vim.cmd('edit ' .. faulty)
local faultyBuffer = vim.api.nvim_get_current_buf()
local found = {}
check(vim.wait(20000, function()
  found = vim.diagnostic.get(faultyBuffer)
  return #found >= 2
end, 50), #found .. ' diagnostics for faulty.txt, not 2')
table.sort(found, function(a, b) return a.lnum < b.lnum end)
local wanted = {
  { 1, 1, vim.diagnostic.severity.WARN, 'WL1002', 'is no escape' },
  { 2, 2, vim.diagnostic.severity.ERROR, 'WL0003', 'syntax error' },
}
for i, w in ipairs(wanted) do
  local d = found[i]
  if d ~= nil then
    check(d.lnum == w[1] and d.col == w[2] and d.severity == w[3] and d.code == w[4] and
      d.message:find(w[5], 1, true) ~= nil,
      'diagnostic ' .. i .. ' is ' .. vim.inspect({ d.lnum, d.col, d.severity, d.code, d.message }))
  end
end

-- Going to a label's definition and hovering a label, in a script of
-- labels: the jump lands on the name after "@", and the hover's window
-- shows the label's word and byte address.
local labels = write('labels.txt', '; wordloom: labels\r\n@start 1, 2\r\n@loop 3, start\r\n')
vim.cmd('edit ' .. labels)
local labelsBuffer = vim.api.nvim_get_current_buf()
check(vim.wait(20000, function()
  local attached = vim.lsp.buf_get_clients(labelsBuffer)
  return next(attached) ~= nil
end, 50), 'wordloom-lsp did not attach to labels.txt')
vim.api.nvim_win_set_cursor(0, { 3, 10 })  -- on "start" in "@loop 3, start"
vim.lsp.buf.definition()
check(vim.wait(10000, function()
  local at = vim.api.nvim_win_get_cursor(0)
  return at[1] == 2 and at[2] == 1
end, 50), 'the jump to start ended at ' .. vim.inspect(vim.api.nvim_win_get_cursor(0)))

-- The text of the hover's window once it shows wanted, or what it showed.
local function hoverShowing(wanted)
  vim.lsp.buf.hover()
  local shown = ''
  local found = vim.wait(10000, function()
    for _, win in ipairs(vim.api.nvim_list_wins()) do
      if vim.api.nvim_win_get_config(win).relative ~= '' then
        local buffer = vim.api.nvim_win_get_buf(win)
        shown = table.concat(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), '\n')
        if shown:find(wanted, 1, true) then return true end
      end
    end
    return false
  end, 50)
  return found, shown
end

vim.api.nvim_win_set_cursor(0, { 3, 2 })  -- on "loop"
local found, shown = hoverShowing('0x0002')
check(found, 'the hover of loop shows: ' .. shown)
check(shown:find('word address 0x0002 (2), byte address 0x0004 (4)', 1, true) ~= nil,
  'the hover of loop says: ' .. shown)

-- The settings given to setup reach the server: an #include found only in
-- the include folder they name, whose label the script uses.
vim.fn.mkdir(work .. '/lib', 'p')
write('lib/far.txt', '@far 7\r\n')
local uses = write('uses.txt', '; wordloom: uses\r\n#include "far.txt"\r\nfar\r\n')
vim.cmd('edit ' .. uses)
vim.api.nvim_win_set_cursor(0, { 3, 1 })  -- on "far"
found, shown = hoverShowing('`far`')
check(found and shown:find('word address 0x0000 (0)', 1, true) ~= nil,
  'the hover of far, a label of the include folder\'s file, shows: ' .. shown)

vim.lsp.stop_client(client().id)
check(vim.wait(10000, function() return exit.code ~= nil end, 50), 'wordloom-lsp did not end')
check(exit.code == 0, 'wordloom-lsp ended with status ' .. tostring(exit.code))
finish()
