// The window's renderer, as the launcher makes it; tools that time a bare window against
// the game make theirs the same way (this file needs nothing but SDL).
// The renderer is the accelerated one when the machine has a graphics device that is not
// OpenGL emulated on the CPU, or when the user names one (SDL_RENDER_DRIVER); otherwise
// SDL's software renderer, presenting straight to the window, which the game's own
// rasterizer then draws for.
#pragma once

struct SDL_Renderer;
struct SDL_Window;

// Hints for that renderer; before SDL_Init.
void SetWindowRendererHints();
SDL_Renderer* CreateWindowRenderer(SDL_Window* Window);
