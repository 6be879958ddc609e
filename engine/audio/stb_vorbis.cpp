// stb's Vorbis decoder, compiled here once (the header holds the implementation). Only its
// memory reader is built: the engine hands it whole files it has read itself.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
