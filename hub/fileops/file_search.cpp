#include "hub/fileops/file_search.h"

#include <memory>
#include <utility>

namespace hub {

const std::array<SearchGroup, kSearchGroupCount>& searchGroups() {
    static const std::array<SearchGroup, kSearchGroupCount> groups{{
        {"Programs", "*.ex?;*.co?;"},
        {"Text Files", "*.tx?;*.do?;*.me;*.;*.wri;"},
        {"ZIP files", "*.zip;*.ar?;*.lz$;*.tan;*.zoo;*.pak;*.sit;"},
        {"Pictures",
         "*.bm?;*.jpg;*.pic;*.png;*.tif;*.gif;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;*.gal;"},
        {"Sound files", "*.wav;*.mp3;*.voc;*.rol;*.cmf;*.mid;*.mod;*.rmi;"},
        {"Movies", "*.avi;*.mpg;*.fli;*.mov;*.mmm;"},
    }};
    return groups;
}

std::string searchPattern(const SearchChoice& choice) {
    if (choice.checked[kSearchGroupCount]) return choice.typed;
    std::string pattern;
    for (int i = 0; i < kSearchGroupCount; ++i)
        if (choice.checked[i]) pattern += searchGroups()[i].patterns;
    if (!pattern.empty() && pattern.back() == ';') pattern.pop_back();
    return pattern;
}

namespace {

using Listing = std::shared_ptr<const SearchFolder>;

// The walk keeps the folder it stands in, as the directory box does: a folder is read when the
// walk goes into it and its reading kept while the walks below it run.
class Search {
public:
    Search(SearchReader& reader, const SearchHooks& hooks) : reader_(reader), hooks_(hooks) {}

    SearchEnd run(const std::string& start) {
        std::optional<SearchFolder> first = reader_.read(start);
        if (!first) return SearchEnd::Finished;
        stand(start, std::make_shared<const SearchFolder>(std::move(*first)));
        walk(start, {}, nullptr);
        return full_ ? SearchEnd::ListFull : cancelled_ ? SearchEnd::Cancelled : SearchEnd::Finished;
    }

private:
    enum class Answer { Abandon, GoOn };

    void stand(const std::string& folder, Listing listing) {
        here_ = folder;
        hereListing_ = std::move(listing);
    }

    // `d` is where the walk stands; `back` (with its reading) is where it returns afterwards.
    Answer walk(const std::string& d, const std::string& back, const Listing& backListing) {
        if (!hooks_.letMessagesThrough()) {
            cancelled_ = true;
            return Answer::Abandon;
        }
        const Listing mine = hereListing_;
        std::size_t n = mine->subfolders.size();
        while (n > 0 && !cancelled_ && !full_) {
            const std::string o = here_;
            const Listing oListing = hereListing_;
            stand(d, mine);
            const std::string sub = joinPath(d, mine->subfolders[--n]);
            std::optional<SearchFolder> inner = reader_.read(sub);
            if (!inner) continue; // cannot be read: passed over, the search goes on
            stand(sub, std::make_shared<const SearchFolder>(std::move(*inner)));
            if (walk(sub, o, oListing) == Answer::Abandon) return Answer::GoOn;
        }
        if (full_) return Answer::GoOn;
        // The files of the folder the walk stands in: `d`, unless a cancel left it deeper.
        const Listing files = hereListing_;
        for (const std::string& name : files->files) {
            if (count_ >= hooks_.capacity) {
                full_ = true;
                hooks_.listFull();
                return Answer::GoOn;
            }
            hooks_.found(joinPath(here_, name), ++count_);
        }
        if (!back.empty()) stand(back, backListing);
        return Answer::GoOn;
    }

    SearchReader& reader_;
    const SearchHooks& hooks_;
    std::string here_;
    Listing hereListing_;
    std::size_t count_ = 0;
    bool cancelled_ = false, full_ = false;
};

} // namespace

SearchEnd searchtree(SearchReader& reader, const std::string& start, const SearchHooks& hooks) {
    return Search(reader, hooks).run(start);
}

} // namespace hub
