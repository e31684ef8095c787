// Must not compile: the engine and game layers are SDL-free.
#include <SDL2/SDL.h>

int IncludesSdl()
{
    return SDL_INIT_VIDEO;
}
