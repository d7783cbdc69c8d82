/*
 * Runs a plotter program through the tokenizer, instruction dispatch and plotter into a Drawing,
 * then lays that drawing out and writes it as metafile bits.
 */
#include "convert.h"

#include "drawing.h"
#include "instructions.h"
#include "metafile_writer.h"
#include "plotter.h"
#include "tokenizer.h"

namespace hpgl {

std::optional<Picture> convert(std::span<const std::uint8_t> program) {
    Drawing drawing;
    Plotter plotter(drawing);
    Tokenizer tokens(program);
    while (auto mnemonic = tokens.next_mnemonic()) {
        run_instruction(*mnemonic, tokens, plotter);
        // The conversion stops at the first refused shape rather than handing back a partial
        // picture.
        if (drawing.overflowed()) return std::nullopt;
    }
    std::optional<PictureLayout> layout = plan_layout(drawing);
    // plan_layout gives nothing for a drawing with nothing in it.
    if (!layout) return std::nullopt;
    return Picture{write_metafile(drawing, *layout), *layout};
}

}  // namespace hpgl
