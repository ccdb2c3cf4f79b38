# Plays one scenario script with the real executable.
execute_process(COMMAND ${VELOMARCH} --headless --script ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message("${err}")
    message(FATAL_ERROR "scenario failed (exit ${rc})")
endif()
