# Renders the sound effects into a scratch folder and fails if any shipped file differs, so the
# effects in assets/sound are always the ones tools/make_sounds.cpp makes.
#   cmake -DMAKE_SOUNDS=... -DSHIPPED=assets/sound -DSCRATCH=... -P check_sounds.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${MAKE_SOUNDS}" "${SCRATCH}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_sounds failed")
endif()
file(GLOB made RELATIVE "${SCRATCH}" "${SCRATCH}/fx_*.wav")
foreach(f ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/${f}" "${SHIPPED}/${f}"
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${SHIPPED}/${f} is not what make_sounds makes: run the `sounds` target")
  endif()
endforeach()
