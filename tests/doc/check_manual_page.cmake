# Formats one manual page with every groff warning turned on; any warning, or a page groff
# cannot format, fails, as does a page whose title line names another version than the
# project's, or whose SEE ALSO leaves out one of the other programs.
# Run as: cmake -DGROFF=path -DPAGE=page.1 -DVERSION=x.y.z -DPROGRAMS=a,b -P check_manual_page.cmake
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed (scripts/deps.sh installs groff-base)")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE warnings OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}: groff -man -ww -z says (status ${status}):\n${warnings}")
endif()
file(STRINGS ${PAGE} title REGEX "^\\.TH " LIMIT_COUNT 1)
if(NOT title MATCHES "\"gazette ${VERSION}\"")
  message(FATAL_ERROR "${PAGE}: the title line should name \"gazette ${VERSION}\": ${title}")
endif()

# the SEE ALSO section runs to the next section or the end of the page
file(READ ${PAGE} text)
string(FIND "${text}" "\n.SH \"SEE ALSO\"\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${PAGE}: no SEE ALSO section")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${text}" ${start} -1 seeAlso)
string(FIND "${seeAlso}" "\n.SH " next)
if(NOT next EQUAL -1)
  string(SUBSTRING "${seeAlso}" 0 ${next} seeAlso)
endif()
get_filename_component(self ${PAGE} NAME_WE)
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
  string(REPLACE "-" "\\-" written "${program}")
  string(FIND "${seeAlso}" "\n.BR ${written} (1)" found)
  if(NOT program STREQUAL self AND found EQUAL -1)
    message(FATAL_ERROR "${PAGE}: SEE ALSO should name ${program}(1)")
  endif()
endforeach()
