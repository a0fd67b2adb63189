# A man page made from a guide of docs/:
#   cmake -DPANDOC=... -DGZIP=... -DFILTER=guides.lua -DGUIDE=docs/NAME.md
#         -DPROGRAM=... -DSUMMARY=... -DSYNOPSIS=... -DVERSION=...
#         -DOUT=PROGRAM.1 -P man_from_guide.cmake
# The page's NAME is the program and its summary, its SYNOPSIS the given
# markdown, its DESCRIPTION the guide, whose own title gives way to these
# sections and whose headings each go up a level (pandoc's man writer makes
# the first level the page's sections). Writes OUT.gz, compressed as Debian
# asks.
file(READ ${GUIDE} guide)
string(REGEX REPLACE "^#+ [^\n]*\n" "" guide "${guide}")
file(WRITE ${OUT}.md "## NAME\n\n${PROGRAM} - ${SUMMARY}\n\n## SYNOPSIS\n\n${SYNOPSIS}\n\n"
                     "## DESCRIPTION\n${guide}")
string(TOUPPER ${PROGRAM} title)
execute_process(
  COMMAND ${PANDOC} --from=gfm --to=man --standalone --shift-heading-level-by=-1
          --lua-filter=${FILTER} --metadata=title:${title} --metadata=section:1
          "--metadata=header:User Commands" "--metadata=footer:Wordloom ${VERSION}"
          --output=${OUT} ${OUT}.md
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pandoc failed on ${GUIDE}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${OUT}")
endif()
