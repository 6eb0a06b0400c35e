# Keyferry started with a .ckd and one RK48 under keypad-emulator downloads and closes itself; the
# keypad stores what keyloom's dry run stores under --simulate.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(ENV{HOME} ${WORK}/home)
execute_process(COMMAND ${EMULATOR} --dump-device ${WORK}/hidraw.bin rk48 -- ${KEYFERRY} ${CKD}
                RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Keyferry under keypad-emulator: ${status}")
endif()
execute_process(COMMAND ${KEYLOOM} download ${CKD} --simulate rk48 --fast --dump-device ${WORK}/simulated.bin
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "keyloom --simulate: ${status}")
endif()
file(READ ${WORK}/hidraw.bin hidraw HEX)
file(READ ${WORK}/simulated.bin simulated HEX)
if(hidraw STREQUAL "" OR NOT hidraw STREQUAL simulated)
    message(FATAL_ERROR "the keypad stored other bytes over hidraw than under --simulate")
endif()
