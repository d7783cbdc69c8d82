#pragma once
// Which icon a list row shows, by the default extension of the template its
// member name routes to: LZH the archive icon, BMP the picture, HLP the help
// page, any other the document; no template (or one without a default
// extension) no icon (0).

class TDocTemplate;

namespace tolvane {

unsigned RowIconId(const TDocTemplate* tpl);

}  // namespace tolvane
