#pragma once
// The readers of files take a path: each fuzz input goes into one file of a
// folder of this process's own, replaced every run.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace korv::fuzz {

// This process's folder, made on first use and removed at exit.
QString inputFolder();
// Writes `size` bytes to `name` in inputFolder() and returns its path.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size);

}  // namespace korv::fuzz
