/*
 * Stub art writers that ignore their paths, write nothing and always report success.
 */
#include "tools/artgen/ArtWriters.h"
#include "tools/artgen/ContactSheet.h"
namespace ArtGen {
bool WriteGarden(const std::string&) { return true; }
bool WriteMenuArt(const std::string&) { return true; }
bool WriteContactSheets(const std::string&, const std::string&) { return true; }
}
