# Without a display the first command stops at once and says why, before it
# installs or builds anything.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${PLAY}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(result EQUAL 0 OR NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "scripts/play without a display ended with \"${result}\": ${output}${errors}")
endif()
string(FIND "${errors}" "No window can be opened: DISPLAY is not set." said)
if(said EQUAL -1)
  message(FATAL_ERROR "scripts/play without a display did not say why: ${output}${errors}")
endif()
if(output)
  message(FATAL_ERROR "scripts/play without a display went on to do something: ${output}")
endif()
