# The engine and game layers must never see SDL. Their include path starts with a folder of
# poisoned headers that shadow every SDL header, so an include of one is a build error.
set(CLEARWAY_SDL_POISON_DIR "${CMAKE_BINARY_DIR}/sdl-poison")
file(GLOB _sdl_headers RELATIVE /usr/include/SDL2 /usr/include/SDL2/*.h)
list(APPEND _sdl_headers SDL.h SDL_image.h SDL_ttf.h SDL_mixer.h)
list(REMOVE_DUPLICATES _sdl_headers)
foreach(_header IN LISTS _sdl_headers)
    foreach(_dir "${CLEARWAY_SDL_POISON_DIR}" "${CLEARWAY_SDL_POISON_DIR}/SDL2")
        if(NOT EXISTS "${_dir}/${_header}")
            file(WRITE "${_dir}/${_header}"
                "#error \"SDL headers are for engine/sdl only; the engine and game layers must not include ${_header}\"\n")
        endif()
    endforeach()
endforeach()

# Applies the ban to a target of the SDL-free layers.
function(clearway_ban_sdl target)
    target_include_directories(${target} BEFORE PRIVATE "${CLEARWAY_SDL_POISON_DIR}")
endfunction()
