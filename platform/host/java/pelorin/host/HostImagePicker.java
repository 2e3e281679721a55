package pelorin.host;

/** The stand-in image picker: records the requests; a saved picture comes back through onImageSaved. */
public final class HostImagePicker {
    private HostImagePicker() {}

    public static void openPhoto() {
        HostRecord.add("openPhoto", "()V");
    }

    public static void openCamera() {
        HostRecord.add("openCamera", "()V");
    }

    public static native void onImageSaved(String path);
}
