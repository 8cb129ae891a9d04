# Translations of the IDE: language/En.ts (English) and language/Ch.ts (empty: the sources are
# Chinese) compiled by lrelease into ":/language/language/En.qm" and ":/language/language/Ch.qm",
# and Qt's own Chinese texts as ":/qt_zh_CN.qm".
set(_ladder_ts ${CMAKE_CURRENT_SOURCE_DIR}/language/En.ts ${CMAKE_CURRENT_SOURCE_DIR}/language/Ch.ts)
qt_add_lrelease(ladderide_core TS_FILES ${_ladder_ts} QM_FILES_OUTPUT_VARIABLE _ladder_qm NO_GLOBAL_TARGET)
qt_add_resources(ladderide_core "ladder_language" PREFIX "/language/language"
    BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${_ladder_qm})

find_file(LADDER_QT_ZH_CN_QM qtbase_zh_CN.qm
    PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" /usr/share/qt6/translations
    NO_DEFAULT_PATH)
if(NOT LADDER_QT_ZH_CN_QM)
    message(FATAL_ERROR "Qt's Chinese translation (qtbase_zh_CN.qm) was not found: "
        "install qt6-translations-l10n (scripts/install-deps.sh)")
endif()
set_source_files_properties(${LADDER_QT_ZH_CN_QM} PROPERTIES QT_RESOURCE_ALIAS "qt_zh_CN.qm")
qt_add_resources(ladderide_core "ladder_qt_language" PREFIX "/" FILES ${LADDER_QT_ZH_CN_QM})

# Brings language/En.ts up to the program's texts: cmake --build --preset asan --target
# update_translations. lupdate reads every translatable text of the IDE's folders (tr(),
# QT_TR_NOOP, QT_TRANSLATE_NOOP, QCoreApplication::translate and the designer forms), adds the
# new ones without English, keeps the English of the others and drops texts no longer in the
# code; fill in the new English afterwards (docs/translations.md).
set(LADDER_TRANSLATED_FOLDERS app common ladder editor project link online tools settings
    funcblocks motion addrcheck CACHE INTERNAL "folders whose texts the English file holds")
add_custom_target(update_translations
    COMMAND Qt6::lupdate -silent -no-obsolete -locations none -disable-heuristic sametext
            -disable-heuristic similartext -disable-heuristic number -source-language zh_CN
            -target-language en_US -I ${PROJECT_SOURCE_DIR} ${LADDER_TRANSLATED_FOLDERS}
            -ts ${CMAKE_CURRENT_SOURCE_DIR}/language/En.ts
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
