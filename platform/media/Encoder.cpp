/*
 * Builds a GStreamer pipeline from text, points its sink at the target file and blocks until the
 * stream ends, an error arrives or the time runs out. The bus is read directly, so no main loop
 * has to run. Every failure leaves a text in `error`, and every path past the parse releases the
 * pipeline.
 */
#include "platform/media/Encoder.h"

#include "platform/media/GeneratedCode.h"

#include <gst/gst.h>


namespace media {

bool WriteEncoded(const std::string& description, const std::string& path, std::string& error) {
    if (!StartGstreamer(&error)) return false;
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &parseError);
    // The parser may return a partly built pipeline together with an error; either sign counts as
    // failure, and both objects are released.
    if (!pipeline || parseError) {
        error = parseError ? parseError->message : "the pipeline could not be built";
        if (parseError) g_error_free(parseError);
        if (pipeline) gst_object_unref(pipeline);
        return false;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    if (!out) {
        error = "the pipeline has no element named out";
        gst_object_unref(pipeline);
        return false;
    }
    g_object_set(out, "location", path.c_str(), nullptr);
    gst_object_unref(out);
    bool ok = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    GstBus* bus = gst_element_get_bus(pipeline);
    if (ok) {
        GstMessage* msg = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (!msg) {
            ok = false;
            error = "the encoding did not end within a minute";
        } else {
            if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
                GError* e = nullptr;
                gst_message_parse_error(msg, &e, nullptr);
                error = e ? e->message : "the encoding failed";
                if (e) g_error_free(e);
                ok = false;
            }
            gst_message_unref(msg);
        }
    } else {
        error = "the pipeline did not start";
    }
    gst_object_unref(bus);
    // An element has to be back in the NULL state before its last reference goes, also after a
    // timeout or an error.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

} // namespace media
