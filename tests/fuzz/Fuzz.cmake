# Bounded fuzz runs of the parsers with clang's libFuzzer. The run script builds its own instrumented binary,
# so the test behaves the same in every build type; without clang++ it reports itself skipped.
find_program(CREWBUILD_CLANGXX NAMES clang++ clang++-14)
if(CREWBUILD_CLANGXX)
    add_test(NAME fuzz.workers_datas
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    set_tests_properties(fuzz.workers_datas PROPERTIES
        ENVIRONMENT "CLANGXX=${CREWBUILD_CLANGXX}"
        SKIP_RETURN_CODE 77
        TIMEOUT 240)
endif()
