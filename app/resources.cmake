# Pictures of the program (icons drawn by resources/make_icons.cpp, kept in the repository) and
# the main window's designer form.

# Every picture under resources/ is served at its path below the folder: ":/icon/新建.ico" is
# resources/icon/新建.ico.png (a trailing ".png" after another suffix is dropped from the name).
set(_ladder_pictures_dir ${CMAKE_CURRENT_SOURCE_DIR}/resources)
file(GLOB_RECURSE _ladder_pictures CONFIGURE_DEPENDS RELATIVE ${_ladder_pictures_dir}
    ${_ladder_pictures_dir}/*.png ${_ladder_pictures_dir}/*.jpg ${_ladder_pictures_dir}/*.bmp)
set(_ladder_picture_files "")
foreach(_pic IN LISTS _ladder_pictures)
    string(REGEX REPLACE "(\\.[A-Za-z0-9]+)\\.png$" "\\1" _alias "${_pic}")
    set_source_files_properties(${_ladder_pictures_dir}/${_pic} PROPERTIES QT_RESOURCE_ALIAS "${_alias}")
    list(APPEND _ladder_picture_files ${_ladder_pictures_dir}/${_pic})
endforeach()
qt_add_resources(ladderide_core "ladder_pictures" PREFIX "/" FILES ${_ladder_picture_files})

# Redraws the icons into the source tree: cmake --build --preset asan --target regenerate_icons
add_executable(make_icons EXCLUDE_FROM_ALL ${_ladder_pictures_dir}/make_icons.cpp)
target_link_libraries(make_icons PRIVATE Qt6::Gui)
add_custom_target(regenerate_icons COMMAND make_icons ${_ladder_pictures_dir} VERBATIM)

# uic writes ui_*.h of the IDE library's forms here; tests that build a form on a plain window
# include them from there.
get_target_property(_ladder_core_bin ladderide_core BINARY_DIR)
target_include_directories(ladderide_core PUBLIC
    $<BUILD_INTERFACE:${_ladder_core_bin}/ladderide_core_autogen/include>)
