# Formats one manual page with every groff warning turned on; any warning, or a page groff
# cannot format, fails, as does a page whose title line names another version than the
# project's. Run as: cmake -DGROFF=path -DPAGE=page.1 -DVERSION=x.y.z -P check_manual_page.cmake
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
