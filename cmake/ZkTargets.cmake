# One static library per folder, built from every source file in it, so that
# adding a module needs no edit here.
function(zk_add_folder_library name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  if(NOT _srcs)
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Src)
  set_property(GLOBAL APPEND PROPERTY ZK_GAME_LIBRARIES ${name})
endfunction()

# The game's libraries call one another both ways (the core calls the renderer
# and the renderer the heap), so they are linked as one group.
function(zk_link_game target)
  get_property(_libs GLOBAL PROPERTY ZK_GAME_LIBRARIES)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${_libs}>" ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Src)
  if(ZK_LTO)
    # Only the game is linked as one program; the rest take the plain code.
    target_link_options(${target} PRIVATE
      $<IF:$<BOOL:$<TARGET_PROPERTY:ZK_WHOLE_PROGRAM>>,-flto=auto,-fno-lto>)
  endif()
endfunction()

# The game's libraries so far carry the intermediate code of link-time
# optimisation beside their plain code, and the target is linked with it.
# They are compiled at -O3, which the intermediate code keeps: the inlined
# small loops of the simulation make a game about a tenth faster, and with
# neither fast-math nor contraction its results are the same.
function(zk_link_whole_program target)
  if(NOT ZK_LTO)
    return()
  endif()
  get_property(_libs GLOBAL PROPERTY ZK_GAME_LIBRARIES)
  foreach(_lib ${_libs})
    target_compile_options(${_lib} PRIVATE -flto=auto -ffat-lto-objects -O3)
  endforeach()
  set_target_properties(${target} PROPERTIES ZK_WHOLE_PROGRAM ON)
endfunction()

# A test executable per folder under tests/, run by ctest.
function(zk_add_test_folder name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  zk_link_game(${name} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZK_TEST_DISC=${PROJECT_BINARY_DIR}/disc")
endfunction()
