# moc runs again when a globbed target gains or loses a file. The autogen step's dependencies are the
# files it saw last time and the CMakeLists.txt; a header added to a globbed folder changes neither, so
# an incremental build would link without its moc code. A listing of the target's sources, rewritten
# only when it changes, is made a dependency of the target's autogen step.
function(zelto_autogen_follows_sources target)
    get_target_property(sources ${target} SOURCES)
    string(JOIN "\n" listing ${sources})
    set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    file(CONFIGURE OUTPUT ${listing_file} CONTENT "${listing}\n" @ONLY)
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${listing_file})
endfunction()
