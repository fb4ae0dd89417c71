// The application's standard folders and small folder operations.
//
// Class operations of `globalFunction` (a namespace here). Errors of the
// file system are ignored, as the callers expect.
#pragma once

#include <optional>
#include <string>

namespace kit::globalFunction {

std::optional<std::string> getDocumentPath();
std::optional<std::string> getLibraryPath();
std::string getTmpDirectoryPath();

// <documents>/NAME; nullopt for nullopt.
std::optional<std::string> getFilePath(const std::optional<std::string>& name);

// Makes <documents>/NAME (with missing parents) when nothing exists there.
// A name that would leave the documents folder makes nothing.
void createDirectory(const std::string& name);
// Makes the folder at `path` (with missing parents) when nothing exists there.
void createAbsoluteDirectory(const std::string& path);
// When something exists at `path`: removes it and makes an empty folder
// there. Nothing exists: nothing happens. The file system's root and an
// empty path are refused.
void resetDirectory(const std::string& path);

// A new identifier text, the name of a card side's folder.
std::string getSingleSideCardDirectory();
// <documents>/<new identifier>; the folder is not made.
std::string getSingleCardImageDirectory();

}  // namespace kit::globalFunction
