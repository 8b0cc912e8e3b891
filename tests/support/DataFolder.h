#pragma once
// Builds data folders for tests in a fresh temporary directory, byte by byte
// from a readable description, and reads record pairs back with a parser of
// its own (independent of the store's readers).
//
//   DataFolder df;
//   df.Stock({{"Crab Cakes", "{\\rtf1 crab}"}, Rec::Deleted(6), {"Chowder", "a\r\nb"}})
//     .Custom({})
//     .File("Data/Pelorin Video.avi", "");
//
// Paths given to the builder are relative to Root(); the data folder is "Data/".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bb::test {

// One record of a record file: "title CR LF body [blanks] CR LF".
struct Rec {
    std::string title;
    std::string body;
    int padding = 0;   // blanks after the body, as an in-place rewrite leaves them

    static Rec Deleted(int padding = 0) { return {"", "", padding}; }
    std::string Bytes() const;
};

// The bytes of a record file and of its index for `records`, the first record
// at position 1.
struct PairBytes {
    std::string qdb;
    std::string ind;
};
PairBytes EncodePair(const std::vector<Rec>& records);
// Index bytes for explicit entries (for damaged indexes).
std::string IndexBytes(const std::vector<int32_t>& entries);

// A record pair split by its index: each record's raw bytes. `error` is set
// (and `records` may be partial) when the index does not fit the file.
struct ParsedPair {
    std::vector<std::string> records;
    std::string error;
};
ParsedPair ParsePair(const std::string& qdb, const std::string& ind);
// Title and body of one raw record ("title CR LF body CR LF"; blanks before
// the final CR LF stay in the body).
Rec SplitRecord(const std::string& raw);

class DataFolder {
public:
    DataFolder();    // creates the temporary root with an empty "Data/" inside
    ~DataFolder();   // removes it all
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& Root() const { return root_; }   // ends with "/"
    std::string Data() const { return root_ + "Data/"; }
    std::string Path(const std::string& rel) const { return root_ + rel; }

    // "Data/Recipes.qdb" and "Data/Recipes Index.ind".
    DataFolder& Stock(const std::vector<Rec>& records);
    // "Data/Custom Recipes.qdb" and "Data/Custom Recipes Index.ind".
    DataFolder& Custom(const std::vector<Rec>& records);
    // Any pair: record file and index at paths relative to Root().
    DataFolder& Pair(const std::string& qdbRel, const std::string& indRel,
                     const std::vector<Rec>& records);
    // A raw file relative to Root(); missing folders are created.
    DataFolder& File(const std::string& rel, const std::string& bytes);
    DataFolder& Folder(const std::string& rel);
    DataFolder& Remove(const std::string& rel);

    bool Has(const std::string& rel) const;
    std::string Read(const std::string& rel) const;
    // File names directly in a folder relative to Root(), sorted.
    std::vector<std::string> Names(const std::string& relFolder = "Data/") const;
    // The records of a pair as the files hold them now.
    ParsedPair ReadPair(const std::string& qdbRel, const std::string& indRel) const;
    // Every plain file below a folder relative to Root() (links are not
    // followed), by its full path, with its bytes: to compare before and after.
    std::map<std::string, std::string> Contents(const std::string& relFolder = "") const;

private:
    std::string root_;
};

} // namespace bb::test
