// Where a benchmark writes its documents and pictures: one folder of its own
// under TMPDIR, made on first use and removed with its contents when the
// program ends.
#pragma once

#include "support/base/scratch_folder.hpp"

#include <string>

namespace dorlin::bench {

inline std::string scratch_file(const std::string& name)
{
    static const dorlin::test::scratch_folder folder;
    return folder.file(name);
}

} // namespace dorlin::bench
