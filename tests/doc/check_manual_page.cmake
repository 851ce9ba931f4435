# Formats one manual page with every groff warning turned on; any warning, or a page groff
# cannot format, fails. Run as: cmake -DGROFF=path -DPAGE=page.1 -P check_manual_page.cmake
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed (scripts/deps.sh installs groff-base)")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE warnings OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE}: groff -man -ww -z says (status ${status}):\n${warnings}")
endif()
