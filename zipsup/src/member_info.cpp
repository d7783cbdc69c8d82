/*
 * Describes one archive member from libzip's stat record. Name, size and compressed size are
 * required, while time, method and encryption are taken only when libzip marks them valid. The
 * external attributes then add Unix file-type and permission details when the member was stored by
 * a Unix system.
 */
#include "member_info.h"

#include <sys/stat.h>

namespace zipsup {
namespace {

void read_attributes(zip_t* archive, MemberInfo& info) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // If the attributes cannot be read, the values taken from the stat record stay as they are.
    if (zip_file_get_external_attributes(archive, info.index, 0, &opsys, &attributes) != 0) return;
    if (opsys != ZIP_OPSYS_UNIX) return;
    // For Unix-made members, the upper 16 bits of the external attributes hold the st_mode.
    const std::uint32_t mode = attributes >> 16;
    info.symbolic_link = (mode & S_IFMT) == S_IFLNK;
    // This can only set the flag, so a name ending in a separator stays a directory whatever the
    // mode says.
    if ((mode & S_IFMT) == S_IFDIR) info.directory = true;
    info.unix_mode = mode & 0777;
}

}  // namespace

std::optional<MemberInfo> member_info(zip_t* archive, zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    // ZIP_FL_ENC_RAW keeps the name as the stored bytes, without conversion.
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &st) != 0) return std::nullopt;
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    if ((st.valid & needed) != needed || !st.name) return std::nullopt;
    MemberInfo info;
    info.index = index;
    info.name = st.name;
    info.size = st.size;
    info.compressed_size = st.comp_size;
    if (st.valid & ZIP_STAT_MTIME) info.mtime = st.mtime;
    if (st.valid & ZIP_STAT_COMP_METHOD) info.method = st.comp_method;
    info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    info.directory = !info.name.empty() && (info.name.back() == '/' || info.name.back() == '\\');
    read_attributes(archive, info);
    return info;
}

}  // namespace zipsup
