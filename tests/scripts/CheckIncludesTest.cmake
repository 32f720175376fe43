# scripts/check-includes on small trees: one whose folders include each other, which must fail and name
# both include lines; the same tree with one include removed, which must pass; and a screen that
# includes another screen's folder of its own layer, which must fail without any cycle.
#   cmake -DPYTHON=python3 -DSCRIPT=scripts/check-includes -DWORK=dir -P CheckIncludesTest.cmake

file(WRITE ${WORK}/panel/SettingPanal.h "#pragma once\n#include \"app/State.h\"\n")
file(WRITE ${WORK}/frontend/Title.cpp "#include \"panel/SettingPanal.h\"\n")
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK} RESULT_VARIABLE failed ERROR_VARIABLE report OUTPUT_QUIET)
string(FIND "${report}" "frontend -> panel   frontend/Title.cpp:1" at)
if(NOT failed OR at EQUAL -1)
  message(FATAL_ERROR "a screen including another screen's folder passed the check:\n${report}")
endif()
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/app/State.h "#pragma once\n")
file(WRITE ${WORK}/app/Launch.cpp "#include \"app/State.h\"\n#include \"toolkit/Helper.h\"\n")
file(WRITE ${WORK}/toolkit/Helper.h "#pragma once\n#include \"app/State.h\"\n")
file(WRITE ${WORK}/engine/base/Log.h "#pragma once\n")
file(WRITE ${WORK}/engine/scene/Node.h "#pragma once\n#include \"../base/Log.h\"\n")

execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK} RESULT_VARIABLE failed ERROR_VARIABLE report OUTPUT_QUIET)
if(NOT failed)
  message(FATAL_ERROR "a cycle between app and toolkit passed the check")
endif()
foreach(line "app -> toolkit   app/Launch.cpp:2" "toolkit -> app   toolkit/Helper.h:2")
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report does not name \"${line}\":\n${report}")
  endif()
endforeach()

file(WRITE ${WORK}/app/Launch.cpp "#include \"app/State.h\"\n")
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK} RESULT_VARIABLE failed ERROR_VARIABLE report OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "a tree that includes one way failed the check:\n${report}")
endif()

file(WRITE ${WORK}/panel/SettingPanal.h "#pragma once\n#include \"app/State.h\"\n")
file(WRITE ${WORK}/frontend/Title.cpp "#include \"panel/SettingPanal.h\"\n")
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK} RESULT_VARIABLE failed ERROR_VARIABLE report OUTPUT_QUIET)
string(FIND "${report}" "frontend -> panel   frontend/Title.cpp:1" at)
if(NOT failed OR at EQUAL -1)
  message(FATAL_ERROR "a screen including another screen's folder passed the check:\n${report}")
endif()
file(REMOVE_RECURSE ${WORK})
