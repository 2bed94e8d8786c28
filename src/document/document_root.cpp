/*
 * Loads a document into the tables the root owns and walks them. Both loads run the same sequence:
 * keep the pattern contents, name the root, parse, close the root, then run the prepare pass. walk
 * goes down the tree, while visit is where a climb from a descendant ends and hands the tables to
 * the context.
 */
#include "document/document_root.hpp"

#include "document/document_loader.hpp"
#include "document/reference_budget.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"

namespace dorlin {

document_root::~document_root()
{
    // Members are destroyed after this body, and the table deletes the elements its rows own;
    // without the release it would delete the root a second time.
    if (index() != -1 && elements_.at(index()) == this) elements_.release(index());
}

void document_root::load(const char* path, const document_picture_reader* document_pictures,
                         std::unique_ptr<pattern_contents> patterns)
{
    patterns_ = std::move(patterns);
    // Overrides walk the tree while it loads.
    const reference_budget::walk_scope budget(elements_);
    document_loader loader(paths_, attributes_, elements_, nullptr, document_pictures);
    // Naming the root before parsing lets it take the table's first row, ahead of the file's
    // elements.
    set_attribute(loader, "id", "~root");
    loader.load(path);
    sampling_anisotropy_ = loader.sampling_anisotropy();
    end_element(loader);
    prepare();
}

void document_root::load_text(const open_document* outer, const char* name, const char* file, const char* folder,
                              const char* data, std::size_t size, std::unique_ptr<pattern_contents> patterns)
{
    patterns_ = std::move(patterns);
    const reference_budget::walk_scope budget(elements_);
    document_loader loader(paths_, attributes_, elements_, outer);
    set_attribute(loader, "id", "~root");
    loader.load_text(name, file, folder, data, size);
    end_element(loader);
    prepare();
}

void document_root::prepare()
{
    prepare_context context(&attributes_, &elements_, patterns_.get());
    walk(context);
}

unsigned document_root::walk(visit_context& context)
{
    if (!context.has_tables()) context.set_tables(&attributes_, &elements_);
    const reference_budget::walk_scope budget(elements_);
    return walk_subtree(context);
}

unsigned document_root::visit(visit_context& context)
{
    // The first row past the subtree: with a last index of 9 the result is 10.
    const unsigned after = unsigned(last_index() + 1);
    const visit_mode mode = context.mode();
    // The walk down from here reads entries through the context itself.
    if (!context.has_tables()) context.set_tables(&attributes_, &elements_);
    visit_context& target = context.tables_target();
    if (target.has_tables()) return after;
    if (resolves_onto_canvas(mode)) {
        if (canvas* c = context.target_canvas()) {
            c->set_path_storage(&paths_);
            c->set_base_transform(agg::trans_affine());
        }
    }
    target.set_tables(&attributes_, &elements_);
    return after;
}

} // namespace dorlin
