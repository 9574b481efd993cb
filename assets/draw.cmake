# Makes a shipped drawing again: runs the program headless on SCRIPT in the empty folder WORK and
# copies the drawing the script saved as drawing 1 to OUTPUT.
#   cmake -DPROGRAM=doodlux -DSCRIPT=title.script -DWORK=folder -DOUTPUT=DOODLUX.DAT -P draw.cmake
foreach(variable PROGRAM SCRIPT WORK OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "draw.cmake needs -D${variable}=...")
  endif()
endforeach()
# An empty folder: a DOODLUX.DAT already there would play first and end up in the drawing.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT} --dir ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the program ended with status ${status}")
endif()
if(NOT EXISTS ${WORK}/DOODLUX1.DWG)
  message(FATAL_ERROR "${SCRIPT} saved no drawing 1")
endif()
file(COPY_FILE ${WORK}/DOODLUX1.DWG ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE_RECURSE ${WORK})
