# Shared build rules.

set(SKORVAT_WARNINGS -Wall -Wextra -Werror)

# skorvat_library(<name> DIRS <dir>... [DEPS <target>...] [PRIVATE_DEPS <target>...])
# Every .cpp under the listed folders (relative to the project root) goes into
# the library; new files are picked up without editing any CMakeLists.
function(skorvat_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${SKORVAT_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# skorvat_tests(<name> DIR <dir under tests/> LIBS <target>...)
# Files named *_test.cpp form the test program <name>_tests; files named
# *_threads_test.cpp form <name>_threads_tests, labelled "threads" so that the
# ThreadSanitizer build runs them.
set_property(GLOBAL PROPERTY SKORVAT_THREAD_TESTS "")
function(skorvat_tests name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  set(base ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${base}/*_test.cpp)
  file(GLOB_RECURSE threaded CONFIGURE_DEPENDS ${base}/*_threads_test.cpp)
  set(plain ${all})
  if(threaded)
    list(REMOVE_ITEM plain ${threaded})
  endif()
  set(support_lib skorvat_test_support)
  # Programs that link the game get the desktop simulator in every test world.
  set(extra_sources "")
  if("skorvat_game" IN_LIST ARG_LIBS)
    set(extra_sources ${PROJECT_SOURCE_DIR}/tests/support_game/SimulatorInEveryWorld.cpp)
  endif()
  if(plain AND NOT SKORVAT_THREADS_ONLY)
    add_executable(${name}_tests ${plain} ${extra_sources})
    target_compile_options(${name}_tests PRIVATE ${SKORVAT_WARNINGS})
    target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} ${support_lib} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${name}" ENVIRONMENT "SKORVAT_DATA=${SKORVAT_DATA_DIR}")
  endif()
  if(threaded)
    add_executable(${name}_threads_tests ${threaded} ${extra_sources})
    target_compile_options(${name}_threads_tests PRIVATE ${SKORVAT_WARNINGS})
    target_link_libraries(${name}_threads_tests PRIVATE ${ARG_LIBS} ${support_lib} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_threads_tests DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "threads;${name}" ENVIRONMENT "SKORVAT_DATA=${SKORVAT_DATA_DIR}")
    set_property(GLOBAL APPEND PROPERTY SKORVAT_THREAD_TESTS ${name}_threads_tests)
  endif()
endfunction()
