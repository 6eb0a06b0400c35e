# Writes the tables again and compares them with the committed ones.
execute_process(COMMAND ${GENERATOR} ${ARGS} -o ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "keyloom-layout-tables failed (${status})")
endif()
file(READ ${COMMITTED} committed)
file(READ ${OUTPUT} written)
if(NOT committed STREQUAL written)
    message(FATAL_ERROR "${COMMITTED} is not what xkeyboard-config gives now (see ${OUTPUT}); "
                        "write it again with: cmake --build BUILD --target layout-tables")
endif()
