# Remakes one level's shipped hint table (assets/hints/levelN.json) and its hint-following
# script (tests/scripts/levelN_hints.bhs) from a run of the explorer with ctest's options. The
# `hints` target runs it for every explored level:
#   cmake --build --preset default --target hints
#   cmake -DBINARY=... -DLEVEL=N -DARGS="--guided --budget-states 6000" -DSOURCE=... -DWORK=...
#         -P make_hints.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(MAKE_DIRECTORY "${WORK}")
set(report "${WORK}/level${LEVEL}.json")
set(table "${SOURCE}/assets/hints/level${LEVEL}.json")
execute_process(COMMAND "${BINARY}" --explore ${LEVEL} ${args} --assets "${SOURCE}/assets"
                        --hints "${table}" --report "${report}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the explorer did not prove level ${LEVEL}'s exit: no hints made")
endif()
file(READ "${report}" json)
string(JSON actions GET "${json}" solution actions)
string(JSON solution GET "${json}" solution script)
# The way into the level is where the solution begins: up to the tap on its door and the wait.
string(FIND "${solution}" "levl${LEVEL}\nwait 100\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the solution does not start at level ${LEVEL}'s door")
endif()
string(LENGTH "levl${LEVEL}\nwait 100\n" n)
math(EXPR at "${at} + ${n}")
string(SUBSTRING "${solution}" 0 ${at} entry)
if(LEVEL EQUAL 5)
  set(after "escapepage")
else()
  set(after "levelpage")
endif()
set(out "# Level ${LEVEL} finished by following its hints alone: each `hint do` plays the action\n")
string(APPEND out "# the hint table gives for the state the game is in (made by the `hints` target).\n")
string(APPEND out "${entry}")
foreach(k RANGE 1 ${actions})
  string(APPEND out "hint do\n")
endforeach()
string(APPEND out "# only the level's completion leaves it for the next screen with no tap\n")
string(APPEND out "wait 5000\n")
string(APPEND out "expect label root ${after}\nexpect misses 0\n")
file(WRITE "${SOURCE}/tests/scripts/level${LEVEL}_hints.bhs" "${out}")
message(STATUS "level ${LEVEL}: ${table}, ${actions} hints to the exit")
