# The translation suite runs the translation tools over the same folders as the
# update_translations target.
if(TARGET tst_translations)
    string(JOIN "," _ladder_folders ${LADDER_TRANSLATED_FOLDERS})
    target_compile_definitions(tst_translations PRIVATE
        LADDER_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
        LADDER_TRANSLATED_FOLDERS="${_ladder_folders}")
endif()
