# Places a program in its folder of the run-time layout.
function(zn_stage_program target folder)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${folder}")
endfunction()

# A GoogleTest executable registered with CTest; extra arguments are libraries.
# Tests always run headless, find the staged programs through ZN_STAGE and the
# pristine generated databases (never the staged, possibly played ones) through ZN_DATOS.
# With SHARDS n its cases are split into n CTest entries, name_0 to name_n-1,
# which run side by side.
function(zn_add_test name)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zn_test_support GTest::gtest GTest::gmock)
  set(entorno "QT_QPA_PLATFORM=offscreen;ZN_STAGE=${ZN_STAGE};ZN_DATOS=${ZN_DATOS}")
  set(entradas)
  if(T_SHARDS)
    math(EXPR ultima "${T_SHARDS} - 1")
    foreach(i RANGE ${ultima})
      add_test(NAME ${name}_${i} COMMAND ${name})
      set_tests_properties(${name}_${i} PROPERTIES
        ENVIRONMENT "${entorno};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i}")
      list(APPEND entradas ${name}_${i})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${entorno}")
    set(entradas ${name})
  endif()
  set_tests_properties(${entradas} PROPERTIES TIMEOUT 600)
  # Tests read the generated databases and run the staged programs.
  if(TARGET zn_datos)
    add_dependencies(${name} zn_datos)
  endif()
  if(T_LABELS)
    set_tests_properties(${entradas} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# Adds every subfolder that has a CMakeLists.txt, so each part registers itself.
function(zn_add_subdirs)
  cmake_parse_arguments(S "" "" "EXCEPT" ${ARGN})
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(dir IN LISTS dirs)
    get_filename_component(nombre "${dir}" NAME)
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt" AND NOT nombre IN_LIST S_EXCEPT)
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
