/* Debian's libstb for the browser build (scripts/web-deps): what the game and Debian's ImGui
 * take from it. Debian builds ImGui with IMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION and
 * IMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION, its stb headers being <stb/stb_rect_pack.h> and
 * <stb/stb_truetype.h>, and links libstb for them; the renderer writes pictures with
 * stb_image_write. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

/* The rectangle packer first, so that the TrueType rasteriser uses it instead of its own. */
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
