# Bundled fonts: Inter (Debian's fonts-inter) and Sora and Almarai (installed from the npm registry by
# scripts/setup into .cache/fonts-npm) are copied into data/fonts, where the app loads them at start.
# A font that is not installed is skipped: the app then falls back to Noto Sans Arabic / the system.
set(ZELTO_FONT_FILES)
foreach(weight Regular Medium SemiBold Bold ExtraBold)
    list(APPEND ZELTO_FONT_FILES /usr/share/fonts/opentype/inter/Inter-${weight}.otf)
endforeach()
set(ZELTO_NPM_FONTS ${PROJECT_SOURCE_DIR}/.cache/fonts-npm/node_modules)
foreach(weight 400 600 700)
    list(APPEND ZELTO_FONT_FILES ${ZELTO_NPM_FONTS}/@fontsource/sora/files/sora-latin-${weight}-normal.woff)
endforeach()
# Almarai: a file a weight, Arabic and Latin together, every weight named as the one family "Almarai".
foreach(face 400Regular 700Bold 800ExtraBold)
    list(APPEND ZELTO_FONT_FILES ${ZELTO_NPM_FONTS}/@expo-google-fonts/almarai/${face}/Almarai_${face}.ttf)
endforeach()

set(ZELTO_FONT_OUTPUTS)
foreach(font IN LISTS ZELTO_FONT_FILES)
    if(EXISTS ${font})
        get_filename_component(name ${font} NAME)
        add_custom_command(OUTPUT ${ZELTO_DATA_DIR}/fonts/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${ZELTO_DATA_DIR}/fonts/${name}
            DEPENDS ${font} VERBATIM)
        list(APPEND ZELTO_FONT_OUTPUTS ${ZELTO_DATA_DIR}/fonts/${name})
    else()
        message(STATUS "Font not installed, the app falls back: ${font}")
    endif()
endforeach()
# A face no longer bundled leaves the data folder too: the app loads every font file it finds there.
file(GLOB ZELTO_FONTS_THERE ${ZELTO_DATA_DIR}/fonts/*)
foreach(font IN LISTS ZELTO_FONTS_THERE)
    if(NOT font IN_LIST ZELTO_FONT_OUTPUTS)
        file(REMOVE ${font})
    endif()
endforeach()
add_custom_target(zelto_fonts ALL DEPENDS ${ZELTO_FONT_OUTPUTS})
