# Writes keyloom's manual page from its own --help, so the page cannot drift from the program:
# help2man takes the summary and the command list from "keyloom --help", and the usage line of every
# command ("keyloom COMMAND --help") goes into a COMMANDS section. The page is stored gzipped, as
# Debian installs manual pages.
#
# cmake -DKEYLOOM=path/to/keyloom -DHELP2MAN=path/to/help2man -DGZIP=path/to/gzip -DOUT=keyloom.1.gz
#       -P KeyloomManPage.cmake
foreach(variable KEYLOOM HELP2MAN GZIP OUT)
    if(NOT ${variable})
        message(FATAL_ERROR "KeyloomManPage.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(COMMAND ${KEYLOOM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${KEYLOOM} --help failed: ${status}")
endif()

# The commands are the indented lines after "Commands:", each a name and its summary.
string(REGEX REPLACE ".*\nCommands:\n" "" listing "${help}")
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(include_text "[COMMANDS]\n")
foreach(line ${lines})
    if(NOT line MATCHES "^  ([a-z]+) ")
        continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    execute_process(COMMAND ${KEYLOOM} ${name} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${KEYLOOM} ${name} --help failed: ${status}")
    endif()
    # roff: backslashes and dashes as themselves, and no line that starts a request.
    string(REPLACE "\\" "\\e" usage "${usage}")
    string(REPLACE "-" "\\-" usage "${usage}")
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" usage "${usage}")
    string(REGEX REPLACE "^Usage: ([^\n]*)\n?" "" details "${usage}")
    set(synopsis "${CMAKE_MATCH_1}")
    string(STRIP "${details}" details)
    # The first line is the command's synopsis; its options keep their columns.
    string(APPEND include_text ".SS ${synopsis}\n")
    if(details)
        string(APPEND include_text ".nf\n${details}\n.fi\n")
    endif()
endforeach()
string(APPEND include_text "[SEE ALSO]\n.BR KeyloomRKxx (1),\n.BR Keyferry (1),\n.BR Scanscope (1)\n")

get_filename_component(out_dir ${OUT} DIRECTORY)
set(include_file ${out_dir}/keyloom.h2m)
set(page ${out_dir}/keyloom.1)
file(WRITE ${include_file} "${include_text}")
execute_process(
    COMMAND ${HELP2MAN} --no-info --section=1 --source=keyloom
            "--name=command-line tool for RK24 and RK48 USB keypads" --include=${include_file}
            --output=${page} ${KEYLOOM}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed: ${status}")
endif()
execute_process(COMMAND ${GZIP} -9n -c ${page} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed: ${status}")
endif()
