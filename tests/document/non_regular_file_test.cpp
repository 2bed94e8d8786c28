// Only regular files are read as documents: a named pipe would block the
// host until something wrote to it, and a folder has nothing to parse. Both
// fail like a file that isn't there, named as a document or as the source
// a wrapper reads.
#include "support/document/document_probe.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace dorlin::testing {
namespace {

// A folder of its own holding a named pipe and a folder, each named like a
// document, and a wrapper reading each.
class special_files : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "special_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        ASSERT_EQ(mkfifo((dir + "pipe.svg").c_str(), 0600), 0);
        ASSERT_EQ(mkdir((dir + "folder.svg").c_str(), 0700), 0);
        for (const char* name : {"pipe", "folder"})
            std::ofstream(dir + name + ".xml") << "<texture><tex:src path=\"" << dir << name << ".svg\"/></texture>\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
};

TEST_F(special_files, are_refused_as_documents_and_as_sources)
{
    const struct {
        const char* loaded;
        const char* refused;
    } cases[] = {
        {"pipe.svg", "pipe.svg"},
        {"folder.svg", "folder.svg"},
        {"pipe.xml", "pipe.svg"},
        {"folder.xml", "folder.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        document_root root;
        EXPECT_EQ(load_error(root, dir + c.loaded), "Couldn't open file " + dir + c.refused);
    }
}

} // namespace
} // namespace dorlin::testing
