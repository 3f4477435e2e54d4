#pragma once
// Font lookup for a process that only draws pages to files. Font lookup normally reads every font
// settings file of the machine (some sixty on a plain system, each parsed at every start), which costs
// more than drawing a page. The page needs none of them: it names its font (Liberation Sans, see
// platformFontFamily) and its text's hinting (see PainterTarget).

namespace talur {

// Lets font lookup find every font in the usual font folders, and in the caches every program reads,
// without reading the settings files. Call before the application object is made. Does nothing where
// the user names a font configuration of their own (FONTCONFIG_FILE). True when it took effect.
bool useFontFoldersOnly();

} // namespace talur
