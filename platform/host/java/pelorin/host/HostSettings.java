package pelorin.host;

import java.util.HashMap;
import java.util.Map;

/**
 * Device and version data the stand-in answers with. A value comes from setValue, else from the
 * system property "pelorin.host.KEY", else from the built-in default.
 */
public final class HostSettings {
    private static final Map<String, String> defaults = new HashMap<>();
    private static final Map<String, String> values = new HashMap<>();

    static {
        defaults.put("uuid", "00000000-0000-4000-8000-000000000001");
        defaults.put("deviceId", "860000000000001");
        defaults.put("sim", "460000000000001");
        defaults.put("versionName", "1.0.0");
        defaults.put("channelName", "standin");
        defaults.put("verCode", "1");
        defaults.put("lineNumber", "");
        defaults.put("model", "Standin Phone");
        defaults.put("joinQQGroup", "true");
        defaults.put("chatQQ", "true");
        defaults.put("variant", "full");
    }

    private HostSettings() {}

    public static synchronized String get(String key) {
        String value = values.get(key);
        if (value != null) {
            return value;
        }
        value = System.getProperty("pelorin.host." + key);
        if (value != null) {
            return value;
        }
        return defaults.get(key);
    }

    /** A null value drops the override. */
    public static synchronized void setValue(String key, String value) {
        if (key == null) {
            return;
        }
        if (value == null) {
            values.remove(key);
        } else {
            values.put(key, value);
        }
    }

    public static synchronized void reset() {
        values.clear();
    }
}
