# Fails when a level's shipped hint table is not the one its explore.levelN ctest run just
# made from the game as it is built, and says the one command that remakes the shipped tables.
#   cmake -DMADE=build/.../hints/levelN.json -DSHIPPED=assets/hints/levelN.json -P check_hints.cmake
if(NOT EXISTS "${MADE}")
  message(FATAL_ERROR "${MADE} was not made: the explore run of its level failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${MADE}" "${SHIPPED}" RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${SHIPPED} is out of step with the game (the explorer now makes "
                      "${MADE}); remake the shipped hints with: "
                      "cmake --build --preset default --target hints")
endif()
