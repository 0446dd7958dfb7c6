# A window start on a machine without a sound device: the game runs, silent, and standard error
# holds exactly one line, its own, saying so; the sound libraries' own complaints stay out.
# OpenAL Soft is sent to ALSA, and ALSA gets a configuration without a single device, so the run
# is the same on a machine that has a sound card.
# -DDISPLAY_SCRIPT=scripts/virtual-display.sh -DPROGRAM=posewise
execute_process(COMMAND mktemp -d -t posewise-nosound-XXXXXXXX OUTPUT_VARIABLE folder
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE "${folder}/no-devices.conf" "")
set(ENV{ALSOFT_DRIVERS} alsa)
set(ENV{ALSA_CONFIG_PATH} "${folder}/no-devices.conf")
unset(ENV{ALSOFT_LOGLEVEL})
execute_process(COMMAND "${DISPLAY_SCRIPT}" "${PROGRAM}" --frames 10 --data-dir "${folder}/data"
                        --screenshot "${folder}/shot.png"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(drew FALSE)
if(EXISTS "${folder}/shot.png")
  file(SIZE "${folder}/shot.png" size)
  if(size GREATER 0)
    set(drew TRUE)
  endif()
endif()
file(REMOVE_RECURSE "${folder}")
if(NOT code EQUAL 0 OR NOT drew)
  message(FATAL_ERROR "no sound device: the window did not run and draw (exit ${code}):\n${err}")
endif()
if(NOT err MATCHES "^audio: \\[output\\] [^\n]*; the game runs silent\n$")
  message(FATAL_ERROR "no sound device: standard error is not the one line that says so:\n${err}")
endif()
if(NOT err MATCHES "no sound device found" AND NOT err MATCHES "no OpenAL library")
  message(FATAL_ERROR "no sound device: the line does not say what is missing:\n${err}")
endif()
