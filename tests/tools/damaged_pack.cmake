# A copy of a clean level pack with one entry's bytes changed after indexing and a file its index does not
# list: the checker must fail and name both, and still check the other entries.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/ DESTINATION ${WORK}/level_prefabs_pack)
file(APPEND ${WORK}/level_prefabs_pack/Assets/BundledLevels/Level22.prefab " ")
file(WRITE ${WORK}/level_prefabs_pack/Assets/BundledLevels/Level30.prefab "{}\n")
execute_process(COMMAND ${TOOL} ${WORK}/level_prefabs_pack RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}")
endif()
foreach(want "Level22.prefab: pack 'level_prefabs_pack': entry 'Assets/BundledLevels/Level22.prefab' is damaged: size"
             "Level30.prefab: not in the pack's index" "2 fault\\(s\\) in 3 file\\(s\\)")
  if(NOT "${out}" MATCHES "${want}")
    message(FATAL_ERROR "the checker did not report: ${want}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
