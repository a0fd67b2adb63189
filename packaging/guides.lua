-- The guides of docs/ as their readers get them, beside one another: a link
-- to another guide (NAME.md, in any folder) goes to NAME.html; a page
-- without a title takes its first heading's text. For a man page the
-- pictures go, and with them a paragraph left empty, and a table becomes a
-- list of its rows, each cell named by its column's heading: a terminal of
-- 80 columns has no room for the guides' tables.
local man = FORMAT == "man"

function Link(link)
  local path, fragment = link.target:match("^([^:#]*)%.md(#?.*)$")
  if path then link.target = path:match("([^/]*)$") .. ".html" .. fragment end
  return link
end

function Image(image)
  if man then return {} end
end

function Para(para)
  if man and #para.content == 0 then return {} end
end

function Table(table)
  if not man then return nil end
  local headings = {}
  for _, cell in ipairs(table.head.rows[1].cells) do
    headings[#headings + 1] = pandoc.utils.stringify(cell.contents)
  end
  local items = {}
  for _, body in ipairs(table.bodies) do
    for _, row in ipairs(body.body) do
      local item = pandoc.List()
      for column, cell in ipairs(row.cells) do
        if column > 1 then item:extend({pandoc.Str(";"), pandoc.Space()}) end
        item:extend({pandoc.Str(headings[column] .. ":"), pandoc.Space()})
        for _, block in ipairs(cell.contents) do item:extend(block.content or {}) end
      end
      items[#items + 1] = {pandoc.Plain(item)}
    end
  end
  return pandoc.BulletList(items)
end

function Pandoc(doc)
  if doc.meta.title == nil and doc.meta.pagetitle == nil then
    for _, block in ipairs(doc.blocks) do
      if block.t == "Header" then
        doc.meta.pagetitle = pandoc.utils.stringify(block)
        break
      end
    end
  end
  return doc
end
