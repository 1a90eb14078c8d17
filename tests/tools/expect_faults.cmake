# Runs the checker on the bad fixture: it must exit 1 and name each fault once.
execute_process(COMMAND ${TOOL} ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}\n${out}")
endif()
set(expected
  "Bad/A: components\\[0\\]: unknown type 'NoSuchType'"
  "Bad/B \\(Camera\\): zoom: unknown field of Camera"
  "Bad/C \\(Camera\\): orthographicSize: expected a number"
  "Bad/D \\(Activator\\): target: unresolved reference 'missing'"
  "Bad/E \\(Activator\\): onChanged\\[0\\].method: unknown method 'NoSuchMethod'"
  "Bad/F \\(Activator\\): target: required field left empty"
  "6 fault\\(s\\) in 1 file\\(s\\)")
foreach(e IN LISTS expected)
  if(NOT out MATCHES "${e}")
    message(FATAL_ERROR "missing line matching '${e}' in:\n${out}")
  endif()
endforeach()
