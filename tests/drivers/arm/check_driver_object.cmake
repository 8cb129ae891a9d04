# cmake -DNM=<nm> -DREADELF=<readelf> -DOBJECT=<path> -DPLACE=<path> -DEXPORTS=<a,b,...>
#       -P check_driver_object.cmake
# Fails unless OBJECT lies at PLACE, is a 32-bit ARM EABI5 hard-float shared object and its
# defined dynamic symbols are exactly EXPORTS.
if(NOT OBJECT STREQUAL PLACE)
    message(FATAL_ERROR "The driver object is ${OBJECT}, not ${PLACE}")
endif()

execute_process(COMMAND ${READELF} -h ${OBJECT} OUTPUT_VARIABLE header RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "${READELF} -h ${OBJECT} failed: ${status}")
endif()
foreach(field "Class:[ ]+ELF32" "Type:[ ]+DYN " "Machine:[ ]+ARM\n"
              "Flags:[^\n]*Version5 EABI[^\n]*hard-float ABI")
    if(NOT header MATCHES "${field}")
        message(FATAL_ERROR "${OBJECT}: the ELF header does not match \"${field}\":\n${header}")
    endif()
endforeach()

execute_process(COMMAND ${NM} -D --defined-only ${OBJECT} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(status)
    message(FATAL_ERROR "${NM} -D ${OBJECT} failed: ${status}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
# A symbol version, if the object has one, is no part of the name ("DataCom@@V1"); version
# nodes themselves are absolute symbols ("A").
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^@]+)" AND NOT CMAKE_MATCH_1 STREQUAL "A")
        list(APPEND exported ${CMAKE_MATCH_2})
    endif()
endforeach()
string(REPLACE "," ";" expected "${EXPORTS}")
set(extra ${exported})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
if(extra OR missing)
    message(FATAL_ERROR "${OBJECT}: exports not exactly the driver's entry points\n"
                        "  not exported: ${missing}\n  exported besides: ${extra}")
endif()
list(LENGTH exported count)
message(STATUS "${OBJECT}: ARM EABI5 hard float, ${count} entry points")
