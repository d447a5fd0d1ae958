#include "Resources.h"

namespace platform {

const char *const *FindPicture(std::string_view name) {
    for (const TPictureResource &picture : ProgramPictures())
        if (picture.Name == name) return picture.Xpm;
    return nullptr;
}

}  // namespace platform
