/// The packer's steps. Each turns one kind of source into files of the package; Packer.cpp lists them.
#pragma once

namespace Zorlo::Pack {

class Package;
class Sources;

/// tables/config/*.textproto, merged in the order of their names, become the config file.
void PackConfig(const Sources& sources, Package& package);
/// Each tables/languages/NAME.textproto becomes NAME.bytes.
void PackLanguages(const Sources& sources, Package& package);
/// Each scripts/NAME.json becomes the script NAME of the script file.
void PackScripts(const Sources& sources, Package& package);
/// Packs nothing: refuses a row of the tables that PackConfig read that names a row, or a script of
/// scripts/, that is not there.
void CheckReferences(const Sources& sources, Package& package);
/// Each stages/NAME.json becomes the layout NAME.bytes. It is checked against the tables that PackConfig
/// read.
void PackStages(const Sources& sources, Package& package);
/// hotfix/*.lua, joined in the order of their names, become the hot-update layer's one chunk, checked to
/// compile. A base class therefore lives in a file whose name sorts before those of its subclasses.
void PackHotfix(const Sources& sources, Package& package);
/// The files below art/ become the bundles that content.json names.
void PackArt(const Sources& sources, Package& package);
/// worldmap/map.json becomes the world map's cell file, from its seed, and the tile sets of the two atlases
/// that it names, whose sprites are the images in their order. The lands that it gives the cells are checked
/// against the tables that PackConfig read.
void PackWorldMap(const Sources& sources, Package& package);
/// words/sensitiveWords.txt, one forbidden word a line (blank lines and lines that start with "#" left out),
/// becomes the word list "sensitiveWords.bytes", its words joined by "、".
void PackWords(const Sources& sources, Package& package);

}  // namespace Zorlo::Pack
