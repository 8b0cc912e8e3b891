/*
 * Writes record files and their indexes into a fresh temporary folder and reads them back with a
 * parser of its own. EncodePair lays records end to end and stores each one's 1-based start as a
 * little-endian 32-bit index entry through IndexBytes. ParsePair reverses this, taking each record
 * as the bytes from its start up to the next start. SplitRecord then cuts one raw record into
 * title and body. DataFolder owns a root made by mkdtemp, writes files under it through chained
 * calls, and deletes everything when destroyed.
 */
#include "tests/support/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bb::test {

std::string Rec::Bytes() const
{
    // Padding blanks sit between the body and the closing CR LF: title "A", body "b" and padding 2
    // give "A\r\nb  \r\n".
    return title + "\r\n" + body + std::string(static_cast<size_t>(padding), ' ') + "\r\n";
}

std::string IndexBytes(const std::vector<int32_t>& entries)
{
    std::string out;
    for (int32_t e : entries) {
        // Going through uint32_t writes a negative entry's two's-complement bytes, least
        // significant first, so -1 becomes four 0xFF bytes.
        auto u = static_cast<uint32_t>(e);
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return out;
}

PairBytes EncodePair(const std::vector<Rec>& records)
{
    PairBytes pb;
    std::vector<int32_t> entries;
    for (const Rec& r : records) {
        // Starts are 1-based: the first record is at 1, and a record after a 10-byte first one
        // starts at 11.
        entries.push_back(static_cast<int32_t>(pb.qdb.size() + 1));
        pb.qdb += r.Bytes();
    }
    pb.ind = IndexBytes(entries);
    return pb;
}

ParsedPair ParsePair(const std::string& qdb, const std::string& ind)
{
    ParsedPair out;
    if (ind.size() % 4 != 0) {
        out.error = "index length not a multiple of 4";
        return out;
    }
    std::vector<int64_t> starts;
    for (size_t i = 0; i < ind.size(); i += 4) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b)
            u |= static_cast<uint32_t>(static_cast<unsigned char>(ind[i + b])) << (8 * b);
        // Reading back through int32_t turns an entry written as -1 into -1 again, which the from
        // < 1 check then rejects.
        starts.push_back(static_cast<int32_t>(u));
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        int64_t from = starts[i];
        // The last record runs to one past the file's end: a 20-byte file with starts 1 and 11
        // gives a second record of bytes 11 to 20.
        int64_t to = i + 1 < starts.size() ? starts[i + 1] : static_cast<int64_t>(qdb.size()) + 1;
        if (from < 1 || to <= from || to > static_cast<int64_t>(qdb.size()) + 1) {
            out.error = "entry " + std::to_string(i + 1) + " out of order or past the end";
            return out;
        }
        if (i == 0 && from != 1) {
            out.error = "first record does not start at 1";
            return out;
        }
        // If a later entry fails, the records already pushed stay in out.records.
        out.records.push_back(qdb.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
    }
    // An empty index with an empty record file is a valid pair of zero records.
    if (starts.empty() && !qdb.empty())
        out.error = "records without index entries";
    return out;
}

Rec SplitRecord(const std::string& raw)
{
    Rec r;
    auto eol = raw.find("\r\n");
    // A CR LF must follow the title and the text must end with CR LF, at least four bytes after
    // the title. Anything else keeps the whole raw text as the body under a "<malformed>" title.
    if (eol == std::string::npos || raw.size() < eol + 4 || raw.substr(raw.size() - 2) != "\r\n") {
        r.title = "<malformed>";
        r.body = raw;
        return r;
    }
    r.title = raw.substr(0, eol);
    // Drops both CR LF pairs but keeps any padding blanks in the body.
    r.body = raw.substr(eol + 2, raw.size() - eol - 4);
    return r;
}

DataFolder::DataFolder()
{
    std::string tmpl = (fs::temp_directory_path() / "brinebook-data-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so tmpl holds the created path afterwards.
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary folder");
    root_ = tmpl + "/";
    fs::create_directories(Data());
}

DataFolder::~DataFolder()
{
    std::error_code ec;
    // Read-only files left by a test must not keep their folder alive.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors land in ec, so the destructor never throws.
    fs::remove_all(root_, ec);
}

DataFolder& DataFolder::Stock(const std::vector<Rec>& records)
{
    return Pair("Data/Recipes.qdb", "Data/Recipes Index.ind", records);
}

DataFolder& DataFolder::Custom(const std::vector<Rec>& records)
{
    return Pair("Data/Custom Recipes.qdb", "Data/Custom Recipes Index.ind", records);
}

DataFolder& DataFolder::Pair(const std::string& qdbRel, const std::string& indRel,
                             const std::vector<Rec>& records)
{
    PairBytes pb = EncodePair(records);
    File(qdbRel, pb.qdb);
    return File(indRel, pb.ind);
}

DataFolder& DataFolder::File(const std::string& rel, const std::string& bytes)
{
    fs::path p = root_ + rel;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both throw.
    if (!f)
        throw std::runtime_error("cannot write " + p.string());
    return *this;
}

DataFolder& DataFolder::Folder(const std::string& rel)
{
    fs::create_directories(root_ + rel);
    return *this;
}

DataFolder& DataFolder::Remove(const std::string& rel)
{
    std::error_code ec;
    // A missing path is ignored; a folder goes with all its contents.
    fs::remove_all(root_ + rel, ec);
    return *this;
}

bool DataFolder::Has(const std::string& rel) const
{
    std::error_code ec;
    return fs::exists(root_ + rel, ec);
}

std::string DataFolder::Read(const std::string& rel) const
{
    std::ifstream f(root_ + rel, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + root_ + rel);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> DataFolder::Names(const std::string& relFolder) const
{
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder yields an empty list because the error is captured. Sorting keeps the order
    // the same on every file system.
    for (const auto& e : fs::directory_iterator(root_ + relFolder, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

ParsedPair DataFolder::ReadPair(const std::string& qdbRel, const std::string& indRel) const
{
    // A missing file reads as empty. A record file without an index therefore reports "records
    // without index entries", while two missing files give no records and no error.
    return ParsePair(Has(qdbRel) ? Read(qdbRel) : std::string(), Has(indRel) ? Read(indRel) : std::string());
}

std::map<std::string, std::string> DataFolder::Contents(const std::string& relFolder) const
{
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(Path(relFolder), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code e2;
        if (it->is_symlink(e2) || !it->is_regular_file(e2))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        out[it->path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

} // namespace bb::test
