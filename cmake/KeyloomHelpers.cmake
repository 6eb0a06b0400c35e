# Adds every immediate subfolder of DIR that has a CMakeLists.txt.
function(keyloom_add_children dir)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# keyloom_add_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [QT])
# A GoogleTest program whose cases CTest lists one by one. QT tests run on the offscreen platform.
function(keyloom_add_gtest name)
    cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE KEYLOOM_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    if(EMSCRIPTEN)
        # For node, on the machine's own files; the native build's ctest runs it (tests/wasm).
        target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                            -sALLOW_MEMORY_GROWTH=1)
        return()
    endif()
    set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_LABELS)
        list(APPEND props LABELS "${T_LABELS}")
    endif()
    # Test names without the bytes of their parameters: a case table of pointers would name each test
    # by addresses that change from run to run.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_TYPES NO_PRETTY_VALUES PROPERTIES ${props})
endfunction()

# keyloom_add_qtest(NAME SOURCES a.cpp ... LIBS lib ...): a Qt Test program run offscreen.
function(keyloom_add_qtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
    target_compile_definitions(${name} PRIVATE KEYLOOM_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "qt")
endfunction()

# keyloom_add_bench(NAME SOURCES a.cpp ... LIBS lib ... [QT] [QUICK filter])
# A Google Benchmark program. QT: one with windows, whose main() calls RunQtBenchmarks (QtBenchmarks.h).
# QUICK: a test that runs the benchmarks matching the filter briefly and passes when the program ends
# cleanly, so that a crash at its exit does not go unseen.
function(keyloom_add_bench name)
    cmake_parse_arguments(B "QT" "QUICK" "SOURCES;LIBS" ${ARGN})
    if(B_QT)
        add_executable(${name} ${B_SOURCES} ${PROJECT_SOURCE_DIR}/bench/QtBenchmarks.cpp)
        target_link_libraries(${name} PRIVATE ${B_LIBS} Qt6::Widgets benchmark::benchmark)
    else()
        add_executable(${name} ${B_SOURCES})
        target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    endif()
    target_compile_definitions(${name} PRIVATE KEYLOOM_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    if(B_QUICK)
        add_test(NAME ${name}_ends_cleanly
                 COMMAND ${name} --benchmark_filter=${B_QUICK} --benchmark_min_time=0.01)
        set_tests_properties(${name}_ends_cleanly PROPERTIES LABELS "bench"
                             ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()

# keyloom_add_fuzzer(NAME SOURCES a.cpp ... LIBS lib ... [SEEDS dir]): a libFuzzer target; the test
# script runs each one briefly from its seed folder.
function(keyloom_add_fuzzer name)
    cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY KEYLOOM_FUZZERS "${name}|${F_SEEDS}")
    get_property(all GLOBAL PROPERTY KEYLOOM_FUZZERS)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    foreach(entry ${all})
        file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${entry}\n")
    endforeach()
endfunction()
