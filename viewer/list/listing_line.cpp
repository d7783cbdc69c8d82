#include "listing_line.h"

#include "listing/listing_reader.h"

TTolvaneLine::TTolvaneLine(std::string text) : text_(std::move(text)) {
    if (text_.size() > kMaxRowBytes) text_.resize(kMaxRowBytes);
    const corax::ListingFields fields = corax::listing_fields(text_);
    static_assert(std::tuple_size_v<corax::ListingFields> == kColumns);
    for (std::size_t i = 0; i < kColumns; ++i) {
        // A missing field is an empty view that may lie anywhere; its
        // offset is never used.
        columns_[i].offset = fields[i].empty() ? 0 : fields[i].data() - text_.data();
        columns_[i].length = fields[i].size();
    }
}

std::string_view TTolvaneLine::Column(std::size_t index) const {
    if (index >= kColumns) return {};
    const Span& span = columns_[index];
    return std::string_view(text_).substr(span.offset, span.length);
}

int CompareLineNames(const TTolvaneLine& a, const TTolvaneLine& b) {
    // char_traits<char> compares as unsigned char, like memcmp.
    return a.Name().compare(b.Name());
}
