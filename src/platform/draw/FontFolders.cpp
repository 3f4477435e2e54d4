/*
 * Replaces fontconfig's current configuration with one built from an in-memory list of font and
 * cache folders, so the system's settings files are never read. The function returns false and
 * leaves the current configuration in place when FONTCONFIG_FILE is set, or when creating,
 * parsing, building or installing the new configuration fails.
 */
#include "platform/draw/FontFolders.h"

#include <QtGlobal>
#include <fontconfig/fontconfig.h>

namespace talur {

namespace {

// The folders and caches of a plain system's font configuration.
constexpr char kFolders[] = "<fontconfig>"
                            "<dir>/usr/share/fonts</dir>"
                            "<dir>/usr/local/share/fonts</dir>"
                            "<dir prefix=\"xdg\">fonts</dir>"
                            "<dir>~/.fonts</dir>"
                            "<cachedir>/var/cache/fontconfig</cachedir>"
                            "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
                            "<cachedir>~/.fontconfig</cachedir>"
                            "</fontconfig>";

} // namespace

bool useFontFoldersOnly() {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return false;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    // Each step's result is checked in turn; the first failure frees the new configuration and
    // stops there.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFolders), FcFalse) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);
    return true;
}

} // namespace talur
