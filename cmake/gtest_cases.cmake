# zelto_add_test_cases(<target> TIMEOUT <seconds>): one ctest test per GoogleTest test case (the fixture,
# or a parameterised case such as `Languages/PageTest`) of <target>, running every test of that case in one
# process (`--gtest_filter=<case>.*`). Most cases hold a few tests of well under a second each, where
# starting a process (the loader, Qt, fonts) costs as much as the tests: one process a test made that a
# tenth of the suite's time. The cases are listed when ctest starts, as gtest_discover_tests's PRE_TEST
# mode does, again only after the suite was rebuilt. `ctest -R <case>` runs a case; one test of it:
# `tests_bin/<suite> --gtest_filter=<case>.<test>`.
set(ZELTO_GTEST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(zelto_add_test_cases target)
    cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases)
    string(CONCAT content
        "include([==[${ZELTO_GTEST_CASES_SCRIPT}]==])\n"
        "zelto_list_test_cases([==[$<TARGET_FILE:${target}>]==] [==[${base}_tests.cmake]==] ${ARG_TIMEOUT})\n")
    file(GENERATE OUTPUT ${base}_include.cmake CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# At ctest time: writes <tests file> from the suite's list of tests (when the suite is newer), includes it.
function(zelto_list_test_cases executable tests_file timeout)
    if(NOT EXISTS "${executable}")
        get_filename_component(name "${executable}" NAME)
        add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
        return()
    endif()
    if(NOT EXISTS "${tests_file}" OR NOT "${tests_file}" IS_NEWER_THAN "${executable}")
        execute_process(COMMAND "${executable}" --gtest_list_tests
            OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${executable} --gtest_list_tests failed (${status}):\n${listing}")
        endif()
        # A case's line starts in the first column and ends in "." (a typed case adds "  # TypeParam = …");
        # its tests follow, indented.
        string(REPLACE ";" "\\;" listing "${listing}")
        string(REPLACE "\n" ";" lines "${listing}")
        set(cases "")
        set(content "")
        foreach(line IN LISTS lines)
            if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
                set(case "${CMAKE_MATCH_1}")
                list(APPEND cases "${case}")
                string(APPEND content
                    "add_test([==[${case}]==] [==[${executable}]==] [==[--gtest_filter=${case}.*]==])\n"
                    "set_tests_properties([==[${case}]==] PROPERTIES "
                    "ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout})\n")
            endif()
        endforeach()
        file(WRITE "${tests_file}" "set(zelto_cases [==[${cases}]==])\n${content}")
    endif()
    include("${tests_file}")
    # A case's name is its test's name: two suites with a case of one name would run one of them only.
    foreach(case IN LISTS zelto_cases)
        list(FIND ZELTO_SEEN_TEST_CASES "${case}" seen)  # ctest's scripts know no IN_LIST
        if(NOT seen EQUAL -1)
            message(FATAL_ERROR "Two suites have a test case named ${case}: rename one (${executable}).")
        endif()
    endforeach()
    list(APPEND ZELTO_SEEN_TEST_CASES ${zelto_cases})
    set(ZELTO_SEEN_TEST_CASES "${ZELTO_SEEN_TEST_CASES}" PARENT_SCOPE)
endfunction()
